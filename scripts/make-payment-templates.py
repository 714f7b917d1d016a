#!/usr/bin/env python3
"""Writes the shipped payment descriptions assets/data/templates/shopcart/pm.<mode>-<lang>.xml
(one per payment mode and interface language) and the modes' PNG icons. The texts of every
language are kept here; edit them here and run the script again. The SVG icons and the script
templates beside them are authored by hand."""
import os, struct, zlib
from xml.sax.saxutils import escape

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'assets', 'data', 'templates', 'shopcart')
LANGS = ['en', 'es', 'fr', 'pt', 'it', 'de']

# Interface texts: key -> one text per language, in the order of LANGS.
T = {
 'tab_details': ['Payment details', 'Detalles del pago', 'Détails du paiement', 'Detalhes do pagamento', 'Dettagli del pagamento', 'Zahlungsdetails'],
 'tab_account': ['Merchant account', 'Cuenta de comerciante', 'Compte marchand', 'Conta de comerciante', 'Conto commerciante', 'Händlerkonto'],
 'l_title': ['Title', 'Título', 'Titre', 'Título', 'Titolo', 'Titel'],
 'l_desc': ['Description', 'Descripción', 'Description', 'Descrição', 'Descrizione', 'Beschreibung'],
 'l_instr': ['Instructions', 'Instrucciones', 'Instructions', 'Instruções', 'Istruzioni', 'Anweisungen'],
 'l_email_instr': ['Instructions in the order e-mail', 'Instrucciones en el correo del pedido', 'Instructions dans l\'e-mail de commande', 'Instruções no e-mail da encomenda', 'Istruzioni nell\'e-mail dell\'ordine', 'Anweisungen in der Bestell-E-Mail'],
 'l_button': ['Button text', 'Texto del botón', 'Texte du bouton', 'Texto do botão', 'Testo del pulsante', 'Text der Schaltfläche'],
 'l_payable': ['Payable to', 'A la orden de', 'À l\'ordre de', 'À ordem de', 'Intestato a', 'Zahlbar an'],
 'l_address': ['Postal address', 'Dirección postal', 'Adresse postale', 'Endereço postal', 'Indirizzo postale', 'Postanschrift'],
 'l_holder': ['Account holder', 'Titular de la cuenta', 'Titulaire du compte', 'Titular da conta', 'Intestatario del conto', 'Kontoinhaber'],
 'l_bank': ['Bank', 'Banco', 'Banque', 'Banco', 'Banca', 'Bank'],
 'l_currency': ['Currency', 'Moneda', 'Devise', 'Moeda', 'Valuta', 'Währung'],
 'l_ppmail': ['PayPal e-mail', 'Correo de PayPal', 'E-mail PayPal', 'E-mail do PayPal', 'E-mail PayPal', 'PayPal-E-Mail'],
 'd_ppmail': ['The e-mail address of your PayPal account, which receives the payments', 'La dirección de correo de su cuenta PayPal, que recibe los pagos', 'L\'adresse e-mail de votre compte PayPal, qui reçoit les paiements', 'O endereço de e-mail da sua conta PayPal, que recebe os pagamentos', 'L\'indirizzo e-mail del tuo conto PayPal, che riceve i pagamenti', 'Die E-Mail-Adresse Ihres PayPal-Kontos, das die Zahlungen erhält'],
 'l_testmode': ['Mode', 'Modo', 'Mode', 'Modo', 'Modalità', 'Modus'],
 'v_testmode': ['Test (sandbox)^1|Production^0', 'Prueba (sandbox)^1|Producción^0', 'Test (sandbox)^1|Production^0', 'Teste (sandbox)^1|Produção^0', 'Test (sandbox)^1|Produzione^0', 'Test (Sandbox)^1|Produktion^0'],
 'l_verify': ['Payment notice check address', 'Dirección de verificación de avisos de pago', 'Adresse de vérification des avis de paiement', 'Endereço de verificação dos avisos de pagamento', 'Indirizzo di verifica degli avvisi di pagamento', 'Prüfadresse der Zahlungsmeldungen'],
 'd_verify': ['Where the notification script checks each payment notice with PayPal', 'Donde el script de notificación verifica cada aviso con PayPal', 'Où le script de notification vérifie chaque avis auprès de PayPal', 'Onde o script de notificação verifica cada aviso junto do PayPal', 'Dove lo script di notifica verifica ogni avviso presso PayPal', 'Wo das Benachrichtigungsskript jede Meldung bei PayPal prüft'],
 'l_upload_sc': ['Send the cart content to PayPal', 'Enviar el contenido del carrito a PayPal', 'Transmettre le contenu du panier à PayPal', 'Enviar o conteúdo do carrinho ao PayPal', 'Inviare il contenuto del carrello a PayPal', 'Warenkorbinhalt an PayPal übergeben'],
 'd_upload_sc': ['PayPal shows every product of the order', 'PayPal muestra cada producto del pedido', 'PayPal affiche chaque produit de la commande', 'O PayPal mostra cada produto da encomenda', 'PayPal mostra ogni prodotto dell\'ordine', 'PayPal zeigt jedes Produkt der Bestellung'],
 'l_upload_ci': ['Send the customer information to PayPal', 'Enviar los datos del cliente a PayPal', 'Transmettre les informations du client à PayPal', 'Enviar os dados do cliente ao PayPal', 'Inviare i dati del cliente a PayPal', 'Kundendaten an PayPal übergeben'],
 'd_upload_ci': ['Needs an order form with the fields PayPal expects', 'Requiere un formulario de pedido con los campos que PayPal espera', 'Demande un formulaire de commande avec les champs attendus par PayPal', 'Requer um formulário de encomenda com os campos que o PayPal espera', 'Richiede un modulo d\'ordine con i campi attesi da PayPal', 'Erfordert ein Bestellformular mit den Feldern, die PayPal erwartet'],
 'l_checkout': ['Use PayPal Checkout buttons', 'Usar los botones de PayPal Checkout', 'Utiliser les boutons PayPal Checkout', 'Usar os botões do PayPal Checkout', 'Usare i pulsanti PayPal Checkout', 'PayPal-Checkout-Schaltflächen verwenden'],
 'l_shipping': ['Pass the shipping address', 'Transmitir la dirección de envío', 'Transmettre l\'adresse de livraison', 'Transmitir o endereço de envio', 'Trasmettere l\'indirizzo di spedizione', 'Lieferadresse übergeben'],
 'l_pill': ['Rounded button', 'Botón redondeado', 'Bouton arrondi', 'Botão arredondado', 'Pulsante arrotondato', 'Abgerundete Schaltfläche'],
 'l_color': ['Button colour', 'Color del botón', 'Couleur du bouton', 'Cor do botão', 'Colore del pulsante', 'Farbe der Schaltfläche'],
 'v_color': ['Gold^gold|Blue^blue|Silver^silver|Black^black|White^white', 'Oro^gold|Azul^blue|Plata^silver|Negro^black|Blanco^white', 'Or^gold|Bleu^blue|Argent^silver|Noir^black|Blanc^white', 'Dourado^gold|Azul^blue|Prateado^silver|Preto^black|Branco^white', 'Oro^gold|Blu^blue|Argento^silver|Nero^black|Bianco^white', 'Gold^gold|Blau^blue|Silber^silver|Schwarz^black|Weiß^white'],
 'l_url_ok': ['Page after a payment', 'Página tras el pago', 'Page après le paiement', 'Página após o pagamento', 'Pagina dopo il pagamento', 'Seite nach der Zahlung'],
 'l_url_ok_text': ['Link text of the page after a payment', 'Texto del enlace de la página tras el pago', 'Texte du lien de la page après le paiement', 'Texto da ligação da página após o pagamento', 'Testo del link della pagina dopo il pagamento', 'Linktext der Seite nach der Zahlung'],
 'l_url_cancel': ['Page after a cancelled payment', 'Página tras un pago cancelado', 'Page après un paiement annulé', 'Página após um pagamento cancelado', 'Pagina dopo un pagamento annullato', 'Seite nach einer abgebrochenen Zahlung'],
 'l_url_cancel_text': ['Link text of the page after a cancelled payment', 'Texto del enlace tras un pago cancelado', 'Texte du lien après un paiement annulé', 'Texto da ligação após um pagamento cancelado', 'Testo del link dopo un pagamento annullato', 'Linktext nach einer abgebrochenen Zahlung'],
 'l_ipn': ['Payment notification script', 'Script de notificación de pago', 'Script de notification de paiement', 'Script de notificação de pagamento', 'Script di notifica del pagamento', 'Skript der Zahlungsbenachrichtigung'],
 'l_lib': ['Payment library', 'Biblioteca de pago', 'Bibliothèque de paiement', 'Biblioteca de pagamento', 'Libreria di pagamento', 'Zahlungsbibliothek'],
 'l_js': ['Payment page script', 'Script de la página de pago', 'Script de la page de paiement', 'Script da página de pagamento', 'Script della pagina di pagamento', 'Skript der Zahlungsseite'],
 # Site texts of the modes (per site language, defaults in the interface language).
 'check_title': ['Cheque', 'Cheque', 'Chèque', 'Cheque', 'Assegno', 'Scheck'],
 'check_desc': ['Payment by cheque', 'Pago con cheque', 'Paiement par chèque', 'Pagamento por cheque', 'Pagamento con assegno', 'Zahlung per Scheck'],
 'check_instr': ['Please send your cheque for the order {OrderID} to the address below.', 'Envíe su cheque para el pedido {OrderID} a la dirección indicada abajo.', 'Veuillez envoyer votre chèque pour la commande {OrderID} à l\'adresse ci-dessous.', 'Envie o seu cheque para a encomenda {OrderID} para o endereço abaixo.', 'Invia il tuo assegno per l\'ordine {OrderID} all\'indirizzo qui sotto.', 'Bitte senden Sie Ihren Scheck für die Bestellung {OrderID} an die unten stehende Adresse.'],
 'check_pres': ['Payment by [bold]cheque[/bold]: the order is sent once the cheque is received.', 'Pago con [bold]cheque[/bold]: el pedido se envía al recibir el cheque.', 'Paiement par [bold]chèque[/bold] : la commande part à réception du chèque.', 'Pagamento por [bold]cheque[/bold]: a encomenda segue após a receção do cheque.', 'Pagamento con [bold]assegno[/bold]: l\'ordine parte al ricevimento dell\'assegno.', 'Zahlung per [bold]Scheck[/bold]: die Bestellung wird nach Eingang des Schecks versandt.'],
 'wire_title': ['Bank transfer', 'Transferencia bancaria', 'Virement bancaire', 'Transferência bancária', 'Bonifico bancario', 'Banküberweisung'],
 'wire_desc': ['Payment by bank transfer', 'Pago por transferencia bancaria', 'Paiement par virement bancaire', 'Pagamento por transferência bancária', 'Pagamento con bonifico bancario', 'Zahlung per Banküberweisung'],
 'wire_instr': ['Please transfer the amount of the order {OrderID} to the account below, with the order number as reference.', 'Transfiera el importe del pedido {OrderID} a la cuenta indicada abajo, con el número de pedido como referencia.', 'Veuillez virer le montant de la commande {OrderID} sur le compte ci-dessous, avec le numéro de commande en référence.', 'Transfira o montante da encomenda {OrderID} para a conta abaixo, com o número da encomenda como referência.', 'Effettua un bonifico dell\'importo dell\'ordine {OrderID} sul conto qui sotto, indicando il numero d\'ordine come causale.', 'Bitte überweisen Sie den Betrag der Bestellung {OrderID} auf das unten stehende Konto, mit der Bestellnummer als Verwendungszweck.'],
 'wire_pres': ['Payment by [bold]bank transfer[/bold]: the order is sent once the amount is received.', 'Pago por [bold]transferencia[/bold]: el pedido se envía al recibir el importe.', 'Paiement par [bold]virement[/bold] : la commande part à réception du montant.', 'Pagamento por [bold]transferência[/bold]: a encomenda segue após a receção do montante.', 'Pagamento con [bold]bonifico[/bold]: l\'ordine parte al ricevimento dell\'importo.', 'Zahlung per [bold]Überweisung[/bold]: die Bestellung wird nach Zahlungseingang versandt.'],
 'cash_title': ['Cash', 'Efectivo', 'Espèces', 'Dinheiro', 'Contanti', 'Barzahlung'],
 'cash_desc': ['Payment in cash on collection or delivery', 'Pago en efectivo a la recogida o entrega', 'Paiement en espèces au retrait ou à la livraison', 'Pagamento em dinheiro no levantamento ou na entrega', 'Pagamento in contanti al ritiro o alla consegna', 'Barzahlung bei Abholung oder Lieferung'],
 'cash_instr': ['Please have the amount of the order {OrderID} ready in cash.', 'Tenga preparado en efectivo el importe del pedido {OrderID}.', 'Veuillez préparer le montant de la commande {OrderID} en espèces.', 'Tenha pronto em dinheiro o montante da encomenda {OrderID}.', 'Tieni pronto in contanti l\'importo dell\'ordine {OrderID}.', 'Bitte halten Sie den Betrag der Bestellung {OrderID} in bar bereit.'],
 'cash_pres': ['Payment in [bold]cash[/bold] when the customer collects or receives the order.', 'Pago en [bold]efectivo[/bold] al recoger o recibir el pedido.', 'Paiement en [bold]espèces[/bold] au retrait ou à la réception de la commande.', 'Pagamento em [bold]dinheiro[/bold] ao levantar ou receber a encomenda.', 'Pagamento in [bold]contanti[/bold] al ritiro o alla ricezione dell\'ordine.', '[bold]Barzahlung[/bold] bei Abholung oder Erhalt der Bestellung.'],
 'pp_title': ['PayPal', 'PayPal', 'PayPal', 'PayPal', 'PayPal', 'PayPal'],
 'pp_desc': ['Pay securely with PayPal or a card', 'Pague de forma segura con PayPal o con tarjeta', 'Payez en toute sécurité avec PayPal ou une carte', 'Pague com segurança com PayPal ou cartão', 'Paga in sicurezza con PayPal o con carta', 'Sicher bezahlen mit PayPal oder Karte'],
 'pp_button': ['Pay with PayPal', 'Pagar con PayPal', 'Payer avec PayPal', 'Pagar com PayPal', 'Paga con PayPal', 'Mit PayPal bezahlen'],
 'pp_ok': ['Back to the shop', 'Volver a la tienda', 'Retour à la boutique', 'Voltar à loja', 'Torna al negozio', 'Zurück zum Shop'],
 'pp_pres': ['[bold]PayPal[/bold]: your customers pay with their PayPal account or a card. Open an account at [[https://www.paypal.com|paypal.com]].', '[bold]PayPal[/bold]: sus clientes pagan con su cuenta PayPal o con tarjeta. Abra una cuenta en [[https://www.paypal.com|paypal.com]].', '[bold]PayPal[/bold] : vos clients paient avec leur compte PayPal ou une carte. Ouvrez un compte sur [[https://www.paypal.com|paypal.com]].', '[bold]PayPal[/bold]: os seus clientes pagam com a conta PayPal ou cartão. Abra uma conta em [[https://www.paypal.com|paypal.com]].', '[bold]PayPal[/bold]: i tuoi clienti pagano con il conto PayPal o con carta. Apri un conto su [[https://www.paypal.com|paypal.com]].', '[bold]PayPal[/bold]: Ihre Kunden zahlen mit ihrem PayPal-Konto oder einer Karte. Konto eröffnen auf [[https://www.paypal.com|paypal.com]].'],
 'cust_title': ['Online payment', 'Pago en línea', 'Paiement en ligne', 'Pagamento online', 'Pagamento online', 'Online-Zahlung'],
 'cust_desc': ['Payment through the payment service of the shop', 'Pago a través del servicio de pago de la tienda', 'Paiement par le service de paiement de la boutique', 'Pagamento através do serviço de pagamento da loja', 'Pagamento tramite il servizio di pagamento del negozio', 'Zahlung über den Zahlungsdienst des Shops'],
 'cust_button': ['Pay now', 'Pagar ahora', 'Payer maintenant', 'Pagar agora', 'Paga ora', 'Jetzt bezahlen'],
 'cust_pres': ['Your own [bold]payment script[/bold]: the form of your payment service, with {OrderID} and {ORDERTOTAL} where the order number and total go.', 'Su propio [bold]script de pago[/bold]: el formulario de su servicio de pago, con {OrderID} y {ORDERTOTAL} donde van el número y el total del pedido.', 'Votre propre [bold]script de paiement[/bold] : le formulaire de votre service de paiement, avec {OrderID} et {ORDERTOTAL} à la place du numéro et du total de la commande.', 'O seu próprio [bold]script de pagamento[/bold]: o formulário do seu serviço de pagamento, com {OrderID} e {ORDERTOTAL} no lugar do número e do total da encomenda.', 'Il tuo [bold]script di pagamento[/bold]: il modulo del tuo servizio di pagamento, con {OrderID} e {ORDERTOTAL} al posto del numero e del totale dell\'ordine.', 'Ihr eigenes [bold]Zahlungsskript[/bold]: das Formular Ihres Zahlungsdienstes, mit {OrderID} und {ORDERTOTAL} anstelle von Bestellnummer und Gesamtbetrag.'],
}

CURRENCIES = 'EUR|USD|GBP|CHF|CAD|AUD|NZD|JPY|SEK|NOK|DKK|PLN|CZK|HUF|BRL|MXN|HKD|SGD|ILS|PHP|TWD|THB'


def field(i, name, var_name=None, var_type=None, tab=None, label=None, desc=None, var_list=None,
          value='', required=False, localized=False):
    attrs = f'name = "{name}"'
    if required:
        attrs += ' required = "yes"'
    if localized:
        attrs += ' localized = "yes"'
    out = [f'\t\t<field {attrs}>']
    for tag, text in (('tab', tab), ('var_name', var_name), ('var_type', var_type), ('var_label', label),
                      ('var_desc', desc), ('var_list', var_list)):
        if text is not None:
            out.append(f'\t\t\t<{tag}>{escape(text)}</{tag}>')
    out.append(f'\t\t\t<value>{escape(value)}</value>' if value != '' else '\t\t\t<value/>')
    out.append('\t\t</field>')
    return '\n'.join(out)


def texts(i, prefix, mode_var, button=None):
    d = lambda k: T[k][i]
    rows = [
        field(i, 'payment_title', f'{mode_var}_TITLE', 'edit', d('tab_details'), d('l_title'), value=d(prefix + '_title'), localized=True),
        field(i, 'payment_desc', None, 'edit', d('tab_details'), d('l_desc'), value=d(prefix + '_desc'), localized=True),
        field(i, 'payment_instr', None, 'memo', d('tab_details'), d('l_instr'), value=d(prefix + '_instr') if prefix + '_instr' in T else '', localized=True),
        # Empty, so that an upgraded mode's own instructions are not contradicted in the e-mail.
        field(i, 'email_instr', None, 'memo', d('tab_details'), d('l_email_instr'), localized=True),
    ]
    if button:
        rows.append(field(i, 'button_text', f'{mode_var}_BUTTON_TEXT', 'edit', d('tab_details'), d('l_button'), value=d(button), localized=True))
    return rows


def script(name, filename, label, value=None, required=True):
    out = [f'\t\t<scriptfile name = "{name}"' + (' required = "yes"' if required else '') + '>',
           f'\t\t\t<filename>{filename}</filename>']
    if value:
        out.append(f'\t\t\t<value>{value}</value>')
    out.append(f'\t\t\t<label>{escape(label)}</label>')
    out.append('\t\t</scriptfile>')
    return '\n'.join(out)


def doc(name, type_, callback, pres, fields, scripts, extra=''):
    return '\n'.join([
        '<?xml version="1.0" encoding="UTF-8"?>', '<payment>',
        f'\t<name>{name}</name>', f'\t<type>{type_}</type>', '\t<version>2.00</version>',
        f'\t<callback>{callback}</callback>', '\t<enabled>1</enabled>', '\t<timeoffset>0</timeoffset>',
        '\t<useservertime>1</useservertime>',
        '\t<provider_info>', f'\t\t<presentation>{escape(pres)}</presentation>', '\t</provider_info>'] +
        ([extra] if extra else []) +
        ['\t<zones/>', '\t<taxes/>', '\t<fields>'] + fields + ['\t</fields>', '\t<scriptfiles>'] + scripts +
        ['\t</scriptfiles>', '</payment>', ''])


def modes(i):
    d = lambda k: T[k][i]
    yield 'check', doc('CHECK', 'offline', 'PW_CHECK', d('check_pres'), texts(i, 'check', 'PW_CHECK') + [
        field(i, 'merchant_1', 'PW_CHECK_PAYABLE_TO', 'edit', d('tab_account'), d('l_payable'), required=True),
        field(i, 'merchant_2', 'PW_CHECK_ADDRESS', 'memo', d('tab_account'), d('l_address')),
        field(i, 'payment_icon', value='icon.pm.check.png'),
    ], [script('js', 'pm.check.js', d('l_js'))])
    yield 'wiretransfer', doc('WIRETRANSFER', 'offline', 'PW_WIRETRANSFER', d('wire_pres'), texts(i, 'wire', 'PW_WIRETRANSFER') + [
        field(i, 'merchant_1', 'PW_WIRETRANSFER_HOLDER', 'edit', d('tab_account'), d('l_holder'), required=True),
        field(i, 'merchant_2', 'PW_WIRETRANSFER_IBAN', 'edit', d('tab_account'), 'IBAN', required=True),
        field(i, 'merchant_3', 'PW_WIRETRANSFER_BIC', 'edit', d('tab_account'), 'BIC / SWIFT'),
        field(i, 'merchant_4', 'PW_WIRETRANSFER_BANK', 'edit', d('tab_account'), d('l_bank')),
        field(i, 'payment_icon', value='icon.pm.wiretransfer.png'),
    ], [script('js', 'pm.wiretransfer.js', d('l_js'))])
    yield 'cash', doc('CASH', 'offline', 'PW_CASH', d('cash_pres'), texts(i, 'cash', 'PW_CASH') + [
        field(i, 'payment_icon', value='icon.pm.cash.png'),
    ], [script('js', 'pm.cash.js', d('l_js'))])
    yield 'paypal', doc('PayPal', 'online', 'PW_PAYPAL', d('pp_pres'), texts(i, 'pp', 'PW_PAYPAL', 'pp_button') + [
        field(i, 'merchant_1', 'PW_PAYPAL_EMAIL', 'edit', d('tab_account'), d('l_ppmail'), d('d_ppmail'), required=True),
        field(i, 'currency', 'PW_PAYPAL_CURRENCY', 'combobox', d('tab_details'), d('l_currency'), var_list=CURRENCIES,
              value='USD' if LANGS[i] == 'en' else 'EUR', required=True),
        field(i, 'testmode', 'PW_PAYPAL_TESTMODE', 'radiolist[0|1]', d('tab_account'), d('l_testmode'), var_list=d('v_testmode'), value='0'),
        field(i, 'merchant_5', 'PW_PAYPAL_VERIFY_URL', 'edit', d('tab_account'), d('l_verify'), d('d_verify'),
              value='https://ipnpb.paypal.com/cgi-bin/webscr', required=True),
        field(i, 'upload_sc', 'PW_PAYPAL_UPLOAD_SC', 'checkbox[0|1]', d('tab_details'), d('l_upload_sc'), d('d_upload_sc'), value='1'),
        field(i, 'upload_ci', 'PW_PAYPAL_UPLOAD_CI', 'checkbox[0|1]', d('tab_details'), d('l_upload_ci'), d('d_upload_ci'), value='0'),
        field(i, 'upload_version', 'PW_PAYPAL_CHECKOUT', 'checkbox[0|1]', d('tab_details'), d('l_checkout'), value='0'),
        field(i, 'use_shipping', 'PW_PAYPAL_SHIPPING', 'checkbox[0|1]', d('tab_details'), d('l_shipping'), value='0'),
        field(i, 'btn_pp_pill', 'PW_PAYPAL_BTN_PILL', 'checkbox[0|1]', d('tab_details'), d('l_pill'), value='0'),
        field(i, 'btn_pp_color', 'PW_PAYPAL_BTN_COLOR', 'combobox', d('tab_details'), d('l_color'), var_list=d('v_color'), value='gold'),
        field(i, 'url_1', 'PW_PAYPAL_URL_OK', 'url[topic]', d('tab_details'), d('l_url_ok')),
        field(i, 'url_1_text', 'PW_PAYPAL_URL_OK_TEXT', 'edit', d('tab_details'), d('l_url_ok_text'), value=d('pp_ok'), localized=True),
        field(i, 'url_2', 'PW_PAYPAL_URL_CANCEL', 'url[topic]', d('tab_details'), d('l_url_cancel')),
        field(i, 'url_2_text', 'PW_PAYPAL_URL_CANCEL_TEXT', 'edit', d('tab_details'), d('l_url_cancel_text'), value=d('pp_ok'), localized=True),
        field(i, 'payment_icon', value='icon.pm.pp.png'),
    ], [script('js', 'pm.paypal.js', d('l_js')),
        script('lib', 'pm.lib.php', d('l_lib'), 'zvpaylib.php'),
        script('cgi2', 'pm.paypal.ipn.php', d('l_ipn'), 'paypal-ipn.php')])
    yield 'custpayscript', doc('CUSTPAYSCRIPT', 'script', 'PW_CUSTPAYSCRIPT', d('cust_pres'),
        texts(i, 'cust', 'PW_CUSTPAYSCRIPT', 'cust_button') + [field(i, 'payment_icon', value='icon.pm.cc.png')],
        [script('js', 'pm.custpayscript.js', d('l_js'))],
        '\t<user_script>\n\t\t<script_code>' + escape('<form ></form>') + '</script_code>\n\t</user_script>')


def png(path, rgb):
    """A 64-pixel round badge in the mode's colour, the fallback of the SVG icon."""
    size, rows = 64, []
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            inside = (x - 31.5) ** 2 + (y - 31.5) ** 2 <= 30 ** 2
            row += bytes(rgb + (255,)) if inside else bytes((0, 0, 0, 0))
        rows.append(bytes(row))
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)) + \
        chunk(b'IDAT', zlib.compress(b''.join(rows), 9)) + chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(data)


if __name__ == '__main__':
    os.makedirs(OUT, exist_ok=True)
    for i, lang in enumerate(LANGS):
        for mode, text in modes(i):
            with open(os.path.join(OUT, f'pm.{mode}-{lang}.xml'), 'w', encoding='utf-8', newline='\r\n') as f:
                f.write(text)
    for name, rgb in (('check', (46, 125, 50)), ('wiretransfer', (21, 101, 192)), ('cash', (85, 139, 47)),
                      ('pp', (0, 48, 135)), ('cc', (96, 96, 96))):
        png(os.path.join(OUT, f'icon.pm.{name}.png'), rgb)
